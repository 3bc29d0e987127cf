      INCLUDE 'self.f'
      INCLUDE 'self.f'
      INCLUDE 'self.f'
      END
